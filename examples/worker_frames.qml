import QtQuick 2.15
import oxa 1.0

Rectangle {
    width: 320; height: 240; color: "black"
    property int shown: 0
    ImageView { objectName: "screen"; anchors.fill: parent; smooth: true }
    Text { color: "white"; text: parent.shown + " frames shown" }
}
