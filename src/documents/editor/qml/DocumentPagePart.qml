import QtQuick
import VelbraZevi

// The page of a stored document, for the preview sheet: 794 × 1123 units,
// scaled by its holder. The sheet sets `documentID` and `sheets`.
DocumentPageView {
    objectName: "documentPagePart"
    width: 794
    height: 1123
}
