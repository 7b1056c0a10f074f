import QtQuick
import VelbraZevi

// The external tools, behind their access code.
Item {
    objectName: "externalToolsPage"
    required property ContentView contentView

    ComingSoonNotice {
        title: "Outils externes"
        symbol: "wrench.and.screwdriver"
        message: "Cette page arrive bientôt : elle sera disponible dans une prochaine version de Velbra Zevi."
    }
}
