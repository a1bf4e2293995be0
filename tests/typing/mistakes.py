"""Deliberate mistakes that a type checker must refuse (never run, never collected).

Each line with a mistake ends with a comment "E:" and a part of mypy's message; a line that a
stub cannot catch ends with one "missed:" and the reason. test_typing.py compares mypy's errors
with these marks.
"""
import sys

import oxa_
from oxa_ import Qt

app = oxa_.QGuiApplication(sys.argv)
view = oxa_.QQuickView("main.qml")
engine = oxa_.QQmlApplicationEngine("window.qml")

# -- correct lines around the mistakes: none of these is an error ----------------------------
root = view.root_object()
root.name = "Python"
root.greeted.connect(print)
window: oxa_.QQuickWindow = engine.root_objects()[0]
window.nameField.text = "x"
frame = window.grab_window()
chart = oxa_.QQuickItem.cast(root.chart)
chart.update()
oxa_.QObject.parent.fset(oxa_.QObject(), None)
flags = Qt.AlignCenter | Qt.AlignTop
model = oxa_.ListModel([{"name": "a"}], roles=["name"])
model.edited.connect(print)
count: int = model.count
timer = oxa_.QTimer()
timer.timeout.connect(app.quit)
timer.start(30)
view.title = "title"
view.show()

# -- the mistakes ----------------------------------------------------------------------------
Qt.AlignCentre  # E: "QtNamespace" has no attribute "AlignCentre"
view.sohw()  # E: "QQuickView" has no attribute "sohw"
app.exec_()  # E: "QGuiApplication" has no attribute "exec_"
engine.root_objects()[0].grab_window(1)  # E: Too many arguments for "grab_window"
oxa_.ListModel(roles="name")  # E: Argument "roles" to "ListModel" has incompatible type "str"
oxa_.js({1: 2})  # missed: keys of a dict converted for QML are checked at run time
timer.start("30")  # E: No overload variant of "start" of "QTimer" matches argument type "str"
timer.tiemout.connect(app.quit)  # E: "QTimer" has no attribute "tiemout"
view.title = 3  # E: Incompatible types in assignment (expression has type "int", variable has type "str")
model.cuont  # E: "ListModel" has no attribute "cuont"
oxa_.QTimer.single_shot("0", app.quit)  # E: Argument 1 to "single_shot" of "QTimer" has incompatible type "str"
view.root_objects()  # E: "QQuickView" has no attribute "root_objects"
engine.root_object()  # E: "QQmlApplicationEngine" has no attribute "root_object"
oxa_.QQuickView(source=3)  # E: No overload variant of "QQuickView" matches argument type "int"
oxa_.save_image("out.png")  # E: Missing positional argument "array" in call to "save_image"
root.nmae = "typo"  # missed: a QML object's members are known only at run time
