import QtQuick
import VelbraZevi

PaymentSheetFrame {
    objectName: "addEncaissementSheet"
    heading: "Ajouter un encaissement"
}
