import QtQuick 2.15

Rectangle {
    property alias text: label.text
    width: label.implicitWidth + 16
    height: label.implicitHeight + 8
    radius: height / 2
    color: "#2e7d32"

    Text {
        id: label
        anchors.centerIn: parent
        color: "white"
    }
}
