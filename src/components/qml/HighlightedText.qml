import QtQuick
import VelbraZevi

// A card title with every occurrence of the search text bold in the accent colour.
Text {
    id: root
    property string title: ""
    property string query: ""
    property color accentColor: Appearance.accentColor

    textFormat: query.length > 0 ? Text.StyledText : Text.PlainText
    text: query.length > 0 ? Formats.highlightedSearchText(title, query, accentColor) : title
    font.pixelSize: 16
    font.weight: Font.DemiBold
    color: Appearance.primaryTextColor
    elide: Text.ElideRight
}
