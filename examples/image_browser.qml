import QtQuick 2.15

// Set by image_browser.py: `images` (a ListModel of Python objects with name, title, kind
// and hue), `browser` (a Python object), and the image provider "thumbs".
Rectangle {
    id: root
    width: 640
    height: 480
    color: "#202020"

    GridView {
        id: grid
        objectName: "grid"
        x: 8; y: 8
        width: 424; height: root.height - 16
        cellWidth: 104; cellHeight: 124
        clip: true
        focus: true  // arrow keys move the selection
        model: images
        highlight: Rectangle { color: "#3a5f8f"; radius: 4 }
        highlightMoveDuration: 0
        delegate: Item {
            width: 104; height: 124
            Image {
                x: 4; y: 4
                width: 96; height: 96
                sourceSize: Qt.size(96, 96)  // the provider is asked for this size
                source: "image://thumbs/" + name
            }
            Text {
                x: 4; y: 102; width: 96
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                text: title
            }
            MouseArea { anchors.fill: parent; onClicked: grid.currentIndex = index }
        }
        // Python answers with data: a JavaScript object here.
        onCurrentIndexChanged: {
            var info = browser.select(currentIndex)
            caption.text = info.title + "\n" + info.size[0] + " x " + info.size[1] + ", " + info.kind
        }
    }

    Image {
        id: preview
        objectName: "preview"
        x: 440; y: 8
        width: 192; height: 192
        sourceSize: Qt.size(192, 192)
        source: browser.selected ? "image://thumbs/" + browser.selected : ""
    }
    Text {
        id: caption
        x: 440; y: 208; width: 192
        color: "white"
        wrapMode: Text.Wrap
    }
}
