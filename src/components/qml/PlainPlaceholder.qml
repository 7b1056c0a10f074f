import QtQuick
import QtQuick.Controls

// A text field's placeholder drawn as typed: the style's own reads markup,
// and a placeholder may name a record of the session. It goes inside the
// field, whose placeholderText stays empty, and stands where the style's would.
Text {
    // The field it stands in (a TextField).
    property Item field: parent

    x: field ? field.leftPadding : 0
    y: field ? field.topPadding : 0
    width: field ? field.width - field.leftPadding - field.rightPadding : 0
    height: field ? field.height - field.topPadding - field.bottomPadding : 0
    textFormat: Text.PlainText
    font: field ? field.font : Qt.application.font
    color: field ? field.placeholderTextColor : "gray"
    verticalAlignment: field ? field.verticalAlignment : Text.AlignVCenter
    horizontalAlignment: field ? field.effectiveHorizontalAlignment : Text.AlignLeft
    elide: Text.ElideRight
    visible: field !== null && field.length === 0 && field.preeditText.length === 0
             && (!field.activeFocus || field.horizontalAlignment !== Qt.AlignHCenter)
}
