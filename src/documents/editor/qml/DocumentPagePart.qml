import QtQuick
import VelbraZevi

// The page of a stored document, for the preview sheet, drawn at the size its
// holder gives it. The sheet sets `documentID` and `sheets`.
DocumentPageView {
    objectName: "documentPagePart"
    implicitWidth: 794
    implicitHeight: 1123
}
