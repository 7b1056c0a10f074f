import QtQuick
import VelbraZevi

PaymentSheetFrame {
    objectName: "lateChargesSheet"
    heading: "Pénalités de retard"
    implicitWidth: 400
    implicitHeight: 280
}
