import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// Loaded by form.py, which finds the controls by their objectName, handles the button's
// clicked signal and reads the values.
ApplicationWindow {
    width: 360
    height: 320
    visible: true
    title: "Sign up"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        TextField {
            objectName: "nameField"
            Layout.fillWidth: true
            placeholderText: "Your name"
        }
        ComboBox {
            objectName: "planBox"
            Layout.fillWidth: true
            model: ["Free", "Team", "Enterprise"]
        }
        CheckBox {
            objectName: "newsletterBox"
            text: "Send me the newsletter"
        }
        RowLayout {
            Label { text: "Seats" }
            Slider {
                id: seats
                objectName: "seatsSlider"
                Layout.fillWidth: true
                from: 1; to: 50; stepSize: 1
                value: 1
            }
            Label { text: seats.value.toFixed(0) }
        }
        Button {
            objectName: "submitButton"
            text: "Submit"
        }
        Rectangle {
            objectName: "status"
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "#dddddd"       // form.py colours it by the result
            Label {
                objectName: "message"
                anchors.centerIn: parent
                width: parent.width - 16
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: "white"
            }
        }
    }
}
