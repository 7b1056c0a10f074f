import QtQuick
import QtQuick.Controls
import VelbraZevi

// A date typed the French way ("dd/MM/yyyy", with "HH:mm" when `withTime`);
// `edited` gives the new date once the text reads as one.
ProjectTextField {
    id: field
    property date value
    property bool withTime: false
    readonly property string format: withTime ? "dd/MM/yyyy HH:mm" : "dd/MM/yyyy"
    readonly property bool valid: !isNaN(Date.fromLocaleString(Qt.locale("fr_FR"), text, format).getTime())
    signal edited(date value)

    implicitWidth: withTime ? 170 : 130
    placeholderText: withTime ? "jj/mm/aaaa hh:mm" : "jj/mm/aaaa"
    color: valid ? Appearance.primaryTextColor : Appearance.systemRed
    Component.onCompleted: text = value.getTime ? value.toLocaleString(Qt.locale("fr_FR"), format) : ""
    onValueChanged: if (!activeFocus) text = value.toLocaleString(Qt.locale("fr_FR"), format)
    onTextEdited: {
        const parsed = Date.fromLocaleString(Qt.locale("fr_FR"), text, format)
        if (!isNaN(parsed.getTime()))
            edited(parsed)
    }
}
