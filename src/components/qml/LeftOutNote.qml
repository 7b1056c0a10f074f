import QtQuick
import QtQuick.Layouts
import VelbraZevi

// Under a list that shows only its first rows: says how many there are and
// where to find the others. `sentence` receives the number shown and the
// whole number, both written in French.
Text {
    id: root
    property int total: 0
    property int limit: 50
    property var sentence: (shown, all) => ""
    readonly property bool leftOut: total > limit

    function number(n) { return Number(n).toLocaleString(Qt.locale("fr_FR"), "f", 0) }

    objectName: "leftOutNote"
    visible: leftOut
    Layout.fillWidth: true
    text: leftOut ? sentence(number(limit), number(total)) : ""
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: 11
    color: Appearance.secondaryTextColor
}
