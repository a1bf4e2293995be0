import QtQuick 2.15

// Set by dashboard.py: `backend` (a Python object), `settings` (plain data, a JavaScript
// object here), `sensors` (a ListModel), and the initial property `site`.
Rectangle {
    id: root
    required property string site
    property var history: []   // assigned from Python as oxa_.js(list): a JavaScript array
    property real temperature: backend.temperature
    property int shown: 0      // changes of the headline value QML has seen

    width: 480
    height: 360
    color: "#1e2228"
    onTemperatureChanged: shown++

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        Text {
            color: "#9aa4b1"
            font.pixelSize: 14
            text: root.site + " - " + backend.status
        }
        Text {
            color: root.temperature > settings.limits[1] ? "#ff7b72" : "#e6edf3"
            font.pixelSize: 40
            text: root.temperature.toFixed(1) + " " + settings.units
        }

        // The recent history: one bar per value of the array.
        Row {
            height: 60
            spacing: 2
            Repeater {
                model: root.history
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: 8
                    height: 60 * (modelData - settings.limits[0]) / (settings.limits[1] - settings.limits[0])
                    color: "#58a6ff"
                }
            }
        }

        // One row per sensor, from the ListModel; Python changes values with sensors.set().
        ListView {
            width: parent.width
            height: 150
            model: sensors
            delegate: Row {
                spacing: 10
                property bool high: value > limit
                onHighChanged: console.warn(name + (high ? " is above " : " is back below ") + limit + " " + unit)
                Text { width: 160; color: "#9aa4b1"; font.pixelSize: 16; text: name }
                Text { color: high ? "#ff7b72" : "#e6edf3"; font.pixelSize: 16; text: value.toFixed(1) + " " + unit }
            }
        }
    }
}
