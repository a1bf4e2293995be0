import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// Two tables from Python: a numpy array of a million rows and a list of records. A click on a
// column's header sorts by it (again: the other way); a double click on a record's cell edits it.
ApplicationWindow {
    id: window
    width: 720; height: 480; visible: true
    title: "Tables"

    property alias numbers: numbers
    property alias people: people

    // Edits a record's cell as its delegate's text field does.
    function editCell(row, column, text) {
        for (var i = 0; i < people.contentItem.children.length; ++i) {
            var cell = people.contentItem.children[i]
            if (cell.cellRow === row && cell.cellColumn === column) cell.write(text)
        }
    }

    // A header cell that sorts its table's model by its column when clicked.
    component SortingHeader: Rectangle {
        required property int index
        required property var display
        property var model: null
        property bool descending: false
        implicitWidth: 90; implicitHeight: 24
        color: "#dde3ea"
        Text { anchors.centerIn: parent; text: display; font.bold: true }
        TapHandler {
            onTapped: {
                model.sort(index, descending ? Qt.DescendingOrder : Qt.AscendingOrder)
                descending = !descending
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        Label { text: "samples (" + samples.rowCount() + " × " + samples.columnCount() + ", numpy)" }
        HorizontalHeaderView {
            syncView: numbers
            Layout.fillWidth: true
            delegate: SortingHeader { model: samples }
        }
        TableView {
            id: numbers
            Layout.fillWidth: true; Layout.fillHeight: true
            clip: true
            model: samples
            ScrollBar.vertical: ScrollBar {}
            columnWidthProvider: function (column) { return 90 }
            rowHeightProvider: function (row) { return 22 }
            delegate: Text {
                text: display.toFixed(4)
                horizontalAlignment: Text.AlignRight
            }
        }
        Label { text: "people (records)" }
        HorizontalHeaderView {
            syncView: people
            Layout.fillWidth: true
            delegate: SortingHeader { model: records }
        }
        TableView {
            id: people
            objectName: "people"
            Layout.fillWidth: true; Layout.preferredHeight: 130
            clip: true
            model: records
            delegate: Rectangle {
                implicitWidth: 120; implicitHeight: 26
                border.color: "#ccc"
                readonly property int cellRow: row
                readonly property int cellColumn: column
                // Writing `edit` writes the cell back into the Python row.
                function write(value) { edit = value }
                Text { anchors.fill: parent; anchors.margins: 4; text: display; visible: !field.visible }
                TextField {
                    id: field
                    anchors.fill: parent
                    visible: false
                    onAccepted: { write(text); visible = false }
                }
                TapHandler { onDoubleTapped: { field.text = display; field.visible = true; field.forceActiveFocus() } }
            }
        }
    }
}
