import QtQuick 2.15
import Charts 1.0

// PieChart and the `backend` object are written in Python (piechart.py).
Rectangle {
    width: 300; height: 220
    color: "white"
    property string status: "working"

    PieChart {
        id: chart
        objectName: "chart"
        anchors.centerIn: parent
        width: 100; height: 100
        name: "Progress"
        share: backend.progress                            // a binding on a Python property
        color: backend.progress < 100 ? "#1f77b4" : "#2ca02c"
        onChartCleared: status = "cleared"
    }
    Text {
        anchors.bottom: parent.bottom; anchors.horizontalCenter: parent.horizontalCenter
        text: chart.name + ": " + backend.progress + "%, " + status
    }
    Connections {                                          // a Python signal, by its name
        target: backend
        function onFinished(ok, seconds) { status = (ok ? "done" : "failed") + " in " + seconds.toFixed(1) + " s" }
    }
    MouseArea { anchors.fill: parent; onClicked: chart.clearChart() }   // a Python method
}
