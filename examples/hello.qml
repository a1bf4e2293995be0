import QtQuick 2.15
import QtQuick.Controls 2.15

// Driven by hello.py: Python writes `name`, calls greeting() and handles `greeted`.
Rectangle {
    id: root
    width: 320; height: 160
    color: "#e8eaed"
    property string name: "world"       // a property Python writes as an attribute
    property int clicks: 0
    signal greeted(string text)         // a signal Python connects a handler to

    function greeting(who) {            // a function Python calls as a method
        return "Hello, " + who + "!"
    }

    Column {
        anchors.centerIn: parent
        spacing: 12
        Label {
            id: label
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: 22
            text: root.greeting(root.name)
        }
        Button {
            objectName: "button"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Greet"
            onClicked: {
                root.clicks += 1
                root.greeted(label.text)
            }
        }
    }
}
