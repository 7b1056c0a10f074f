import QtQuick
import QtQuick.Controls

// A check row whose text (a record's title) is drawn as typed: the style's own
// label takes Qt's automatic format, which reads markup.
CheckDelegate {
    id: control
    contentItem: Text {
        leftPadding: control.mirrored && control.indicator ? control.indicator.width + control.spacing : 0
        rightPadding: !control.mirrored && control.indicator ? control.indicator.width + control.spacing : 0
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.palette.text
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
