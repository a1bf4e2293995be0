import QtQuick 2.15

// Loaded from the resource file as qrc:/main.qml: the Badge type and the image are files
// beside it in the same resource folder.
Rectangle {
    width: 200
    height: 120
    color: "white"

    property alias logo: logo
    property alias badge: badge

    Image {
        id: logo
        objectName: "logo"
        x: 16
        y: 16
        width: 96
        height: 64
        source: "logo.png"
    }

    Badge {
        id: badge
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        text: "qrc"
    }
}
