import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// Under a list that shows only its first rows: says how many there are and
// where to find the others. `sentence` receives the number shown and the
// whole number, both written in French. Where the rows can be changed only in
// this list, `offersMore` adds a button that shows the next ones.
ColumnLayout {
    id: root
    property int total: 0
    // As many rows as a panel is handed at once.
    property int step: RecordViews.panelRowLimit
    // Grows by `step` at each press of the button; the list shows this many.
    property int limit: step
    property var sentence: (shown, all) => ""
    property bool offersMore: false
    readonly property bool leftOut: total > limit
    readonly property string text: leftOut ? sentence(number(limit), number(total)) : ""

    function number(n) { return Number(n).toLocaleString(Qt.locale("fr_FR"), "f", 0) }

    objectName: "leftOutNote"
    visible: leftOut
    Layout.fillWidth: true
    spacing: 6

    Text {
        Layout.fillWidth: true
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Appearance.secondaryTextColor
    }

    AbstractButton {
        id: more
        readonly property int next: Math.min(root.step, root.total - root.limit)
        objectName: "leftOutMoreButton"
        visible: root.offersMore
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        text: "Afficher " + root.number(next) + " de plus"
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: root.limit += root.step
        implicitWidth: moreLabel.implicitWidth + 4
        implicitHeight: moreLabel.implicitHeight + 10
        contentItem: Text {
            id: moreLabel
            text: more.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 12
            font.underline: more.hovered
            color: Appearance.accentColor
        }
        background: Rectangle {
            radius: 6
            color: more.down ? Appearance.subtleFill : "transparent"
            FocusRing { shown: more.visualFocus; cornerRadius: 6 }
        }
    }
}
