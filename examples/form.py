"""A Quick Controls 2 form in an ApplicationWindow, loaded by QQmlApplicationEngine.

Python finds the controls by their objectName, connects a handler to the Submit button's
`clicked` signal, and the handler reads the values (a TextField's text, a ComboBox's
currentText, a CheckBox's checked, a Slider's value) and answers in the window. So that the
round trip shows without a user, the program fills in the form and clicks Submit itself after a
moment (emitting `clicked` from Python is what a click does).

    /usr/bin/python3 examples/form.py [--seconds N]
"""
import argparse
import os
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import oxa_  # noqa: E402

GOOD, BAD = "#2e7d32", "#c62828"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()

    app = oxa_.QGuiApplication(sys.argv)
    engine = oxa_.QQmlApplicationEngine()
    engine.load((HERE / "form.qml").as_uri())
    if not engine.root_objects():  # load() does not raise: its errors are data
        sys.exit("\n".join(str(error) for error in engine.errors()))
    window = engine.root_objects()[0]  # a QQuickWindow; its controls are found by objectName
    submitted = []

    def on_submit():
        values = {
            "name": window.nameField.text.strip(),
            "plan": window.planBox.currentText,
            "newsletter": window.newsletterBox.checked,
            "seats": round(window.seatsSlider.value),
        }
        submitted.append(values)
        if values["name"]:
            window.status.color = GOOD
            window.message.text = f"Thanks, {values['name']}: {values['plan']}, {values['seats']} seats"
        else:
            window.status.color = BAD
            window.message.text = "Please enter your name"

    window.submitButton.clicked.connect(on_submit)

    def fill_in():  # what a user would type and click
        window.nameField.text = "Ada"
        window.planBox.currentIndex = 1
        window.newsletterBox.checked = True
        window.seatsSlider.value = 5
        window.submitButton.clicked()

    oxa_.QTimer.single_shot(300, fill_in)
    if options.seconds:
        oxa_.QTimer.single_shot(int(options.seconds * 1000), app.quit)
    app.exec()

    frame = window.grab_window()
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], frame)
    x, y = oxa_.QQuickItem.cast(window.status).map_to_scene((4, 4)).astype(int)
    print(f"submitted {submitted}; message {window.message.text!r}; status pixel {frame[y, x].tolist()}")


if __name__ == "__main__":
    main()
