import QtQuick 2.15

// `tiles`, a list of names set by gallery.py, and the image provider "tiles" that draws them.
Rectangle {
    width: 424; height: 320
    color: "#202020"
    GridView {
        objectName: "grid"
        anchors.fill: parent
        anchors.margins: 4
        cellWidth: 104; cellHeight: 104
        model: tiles                                  // a JavaScript array: modelData is a name
        delegate: Image {
            width: 96; height: 96
            sourceSize: Qt.size(96, 96)               // the size the provider is asked for
            source: "image://tiles/" + modelData
        }
    }
}
