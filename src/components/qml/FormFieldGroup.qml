import QtQuick
import QtQuick.Layouts

// The column around a form's fields, 18 points apart.
ColumnLayout {
    objectName: "formFieldGroup"
    spacing: 18
}
