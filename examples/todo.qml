import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// `todo` (a ListModel) and `backend` (a Python object) are context properties set by todo.py.
ApplicationWindow {
    id: window
    width: 360
    height: 480
    visible: true
    title: backend.title  // follows Python's assignments to backend.title

    menuBar: MenuBar {
        Menu {
            title: qsTr("&File")
            Action { text: qsTr("&Remove finished..."); onTriggered: confirm.open() }
            MenuSeparator {}
            Action { text: qsTr("&Quit"); shortcut: StandardKey.Quit; onTriggered: Qt.quit() }
        }
    }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            anchors.margins: 4
            TextField {
                id: field
                objectName: "field"
                Layout.fillWidth: true
                placeholderText: qsTr("Something to do")
                onAccepted: window.addFromField()
            }
            Button { text: qsTr("Add"); onClicked: window.addFromField() }
        }
    }

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        model: todo
        delegate: CheckDelegate {
            width: ListView.view.width
            text: name
            checked: done
            onToggled: model.done = checked  // writes the row in Python; the model emits edited
        }
    }

    footer: Label {
        padding: 8
        text: qsTr("%1 of %2 done").arg(backend.finished).arg(todo.count)
    }

    Dialog {
        id: confirm
        anchors.centerIn: parent
        modal: true
        title: qsTr("Remove finished items?")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: backend.remove_finished()
    }

    // Python's backend decides whether the text makes an item.
    function addFromField() {
        if (backend.add(field.text))
            field.clear()
    }

    // What a click on a row's check box does: flip it and tell its handler.
    function toggle(row) {
        var box = list.itemAtIndex(row)
        box.toggle()
        box.toggled()
    }
}
