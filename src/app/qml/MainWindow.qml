import QtQuick
import QtQuick.Window
import VelbraZevi

Window {
    id: mainWindow
    objectName: "mainWindow"
    width: 1280
    height: 920
    minimumWidth: 1280
    maximumWidth: 1280
    minimumHeight: 920
    maximumHeight: 920
    visible: true
    title: "Velbra Zevi"
    color: "#1c1c1e"
}
