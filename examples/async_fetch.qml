import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// Asks Python for data: backend.fetch() returns a JavaScript Promise, resolved when Python's
// coroutine has its answer. The busy bar keeps running meanwhile: nothing waits.
ApplicationWindow {
    id: window
    width: 420; height: 260
    visible: true
    title: "Async fetch"

    property int asked: 0
    property int answered: 0
    property int failed: 0
    property string shown: "Press Fetch"
    property string failure: ""
    property real progress: 0

    function ask(city) {
        asked += 1
        backend.fetch(city).then(function (report) {
            answered += 1
            shown = report.city + ": " + report.temperature + " °C, " + report.sky
        }, function (error) {
            failed += 1
            failure = error.message
        })
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        RowLayout {
            TextField { id: city; objectName: "city"; text: "Oslo"; Layout.fillWidth: true }
            Button { text: "Fetch"; onClicked: window.ask(city.text) }
        }
        ProgressBar { indeterminate: window.asked > window.answered + window.failed; Layout.fillWidth: true }
        ProgressBar { value: window.progress; Layout.fillWidth: true }
        Label { text: window.shown; font.pixelSize: 18 }
        Label { text: window.failure; color: "firebrick" }
    }
}
