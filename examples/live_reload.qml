import QtQuick 2.15

// The program copies this file and edits the copy while it is shown: the view reloads it,
// and counter.value, a Python object's attribute, carries on across the reloads.
Rectangle {
    width: 360; height: 200
    color: "#20303c"
    Text {
        objectName: "label"
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 24
        text: "Version 1 - count " + counter.value
    }
}
