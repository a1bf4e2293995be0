import QtQuick 2.15
import oxa 1.0

Rectangle {
    width: 480; height: 300
    color: "white"
    property int frames: 0
    CanvasView {
        objectName: "chart"
        anchors.fill: parent
        antialiasing: true   // smooth lines and curves; the painter can also set its own hints
    }
}
