import QtQuick 2.15
import QtQuick.Window 2.15
import oxa 1.0

Rectangle {
    id: root
    width: 640; height: 360
    color: "#202428"
    property string status: "starting"
    property int frames: 0
    signal clicked(real x, real y)

    ImageView {
        objectName: "plasma"
        x: 10; y: 10; width: 300; height: 300
        smooth: true
    }
    CanvasView {
        objectName: "chart"
        x: 330; y: 10; width: 300; height: 300
    }
    Text {
        x: 10; y: 320
        color: "white"; font.pixelSize: 16
        text: root.status + " - " + root.frames + " frames"
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked(mouse.x, mouse.y)
    }
}
