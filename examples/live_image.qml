import QtQuick 2.15
import oxa 1.0

// live_image.py assigns a new numpy array to the ImageView's `image` on every tick.
Rectangle {
    width: 320; height: 240
    color: "black"
    property int frames: 0
    ImageView {
        objectName: "screen"
        anchors.fill: parent       // the same size as the array: one pixel per element
    }
    Text { x: 8; y: 6; color: "white"; text: parent.frames + " frames" }
}
