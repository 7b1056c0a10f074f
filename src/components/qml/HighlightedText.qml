import QtQuick
import VelbraZevi

// A card title, escaped, with every occurrence of the search text bold in the
// accent colour.
Text {
    id: root
    property string title: ""
    property string query: ""
    property color accentColor: Appearance.accentColor

    // One format whatever the query: a format that followed the query would
    // read the title once as markup between the two bindings.
    textFormat: Text.StyledText
    text: Formats.highlightedSearchText(title, query, accentColor)
    font.pixelSize: 16
    font.weight: Font.DemiBold
    color: Appearance.primaryTextColor
    elide: Text.ElideRight
}
