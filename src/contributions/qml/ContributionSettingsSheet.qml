import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Paramètres cotisations": regime, declaration frequency, rates, versement
// libératoire and the declaration reminder.
FocusScope {
    id: root
    objectName: "contributionSettingsSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload
    readonly property ContributionsState contributions: payload as ContributionsState
    readonly property ContributionSettingsState draft: contributions ? contributions.settingsDraft : null

    implicitWidth: 540
    implicitHeight: 560

    function save() { root.contributions.saveUrssafSettings() }

    component Segments: Rectangle {
        id: segments
        property var labels: []
        property int current: 0
        signal chosen(int index)
        Layout.fillWidth: true
        implicitHeight: 30
        radius: 8
        color: Appearance.subtleFill
        RowLayout {
            anchors.fill: parent
            anchors.margins: 2
            spacing: 2
            LayoutRepeater {
                model: segments.labels
                AbstractButton {
                    id: segment
                    required property string modelData
                    required property int index
                    objectName: "segment_" + modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    focusPolicy: Qt.TabFocus
                    FocusRing { shown: parent.visualFocus }
                    onClicked: segments.chosen(index)
                    background: Rectangle {
                        radius: 6
                        color: segment.index === segments.current ? Appearance.accentColor : "transparent"
                    }
                    contentItem: Text {
                        text: segment.modelData
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: segment.index === segments.current ? "white" : Appearance.primaryTextColor
                    }
                }
            }
        }
    }

    component RateField: ColumnLayout {
        id: rateField
        property string caption: ""
        property string placeholder: ""
        property int rate: ContributionSettingsState.Services
        property bool commitsOnReturn: true
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 6
        DeclarationCaption { Layout.fillWidth: true; text: rateField.caption }
        DeclarationField {
            objectName: "rateField_" + rateField.rate
            Layout.fillWidth: true
            PlainPlaceholder { text: rateField.placeholder }
            text: root.draft ? (root.draft.regime, root.draft.rateText(rateField.rate)) : ""
            refusal: root.draft ? root.draft.rateRefusal(text) : ""
            onEditingFinished: root.draft.setRateText(rateField.rate, text)
            onAccepted: {
                root.draft.setRateText(rateField.rate, text)
                if (rateField.commitsOnReturn)
                    root.save()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "Paramètres cotisations"
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                objectName: "contributionSettingsCloseButton"
                focusPolicy: Qt.TabFocus
                onClicked: root.sheets.chain.requestClose(root.sheetKey)
            }
        }

        SheetScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                width: scroll.availableWidth - 12
                spacing: 18

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    DeclarationCaption { text: "Régime" }
                    Segments {
                        objectName: "regimePicker"
                        labels: ["Micro-entrepreneur", "BNC", "BIC"]
                        current: !root.draft ? 0 : root.draft.regime === "bnc" ? 1 : root.draft.regime === "bic" ? 2 : 0
                        onChosen: (index) => root.draft.regime = ["microEntrepreneur", "bnc", "bic"][index]
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    DeclarationCaption { text: "Fréquence de déclaration" }
                    Segments {
                        objectName: "frequencyPicker"
                        labels: ["Trimestrielle", "Mensuelle"]
                        current: root.draft && root.draft.isMonthly ? 1 : 0
                        onChosen: (index) => root.draft.isMonthly = index === 1
                    }
                }
                RowLayout {
                    visible: root.draft && root.draft.regime === "microEntrepreneur"
                    Layout.fillWidth: true
                    spacing: 12
                    RateField { caption: "BNC — libéraux (%)"; placeholder: "22,0"; rate: ContributionSettingsState.Services }
                    RateField { caption: "BIC services (%)"; placeholder: "21,2"; rate: ContributionSettingsState.BicServices }
                    RateField { caption: "BIC ventes (%)"; placeholder: "12,3"; rate: ContributionSettingsState.Sales }
                }
                RateField {
                    visible: root.draft && root.draft.regime === "bnc"
                    caption: "Taux cotisations BNC (%)"; placeholder: "21,1"; rate: ContributionSettingsState.Bnc
                }
                RateField {
                    visible: root.draft && root.draft.regime === "bic"
                    caption: "Taux cotisations BIC (%)"; placeholder: "25,0"; rate: ContributionSettingsState.Bic
                }
                RateField {
                    caption: "Taux CFP — Formation professionnelle (%)"; placeholder: "0,2"; rate: ContributionSettingsState.Cfp
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: vlColumn.implicitHeight + 20
                    radius: 10
                    color: Appearance.subtleFill
                    ColumnLayout {
                        id: vlColumn
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 8
                        AppSwitch {
                            objectName: "versementLiberatoireSwitch"
                            text: "Versement libératoire de l'IR"
                            checked: root.draft ? root.draft.versementLiberatoire : false
                            onToggled: root.draft.versementLiberatoire = checked
                        }
                        RowLayout {
                            visible: root.draft && root.draft.versementLiberatoire
                            spacing: 16
                            RateField {
                                Layout.fillWidth: false
                                Layout.preferredWidth: 80
                                caption: "Taux BIC (%)"; placeholder: "1,0"; rate: ContributionSettingsState.LiberatoireBIC
                                commitsOnReturn: false
                            }
                            RateField {
                                Layout.fillWidth: false
                                Layout.preferredWidth: 80
                                caption: "Taux BNC (%)"; placeholder: "2,2"; rate: ContributionSettingsState.LiberatoireBNC
                                commitsOnReturn: false
                            }
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: reminderColumn.implicitHeight + 28
                    radius: 10
                    color: Appearance.subtleFill
                    ColumnLayout {
                        id: reminderColumn
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 10
                        Text {
                            text: "Rappel de déclaration"
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: Appearance.primaryTextColor
                        }
                        RowLayout {
                            spacing: 8
                            Text {
                                objectName: "reminderDayText"
                                text: "Jour du mois : " + (root.draft ? root.draft.declarationDayOfMonth : 1)
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: Appearance.primaryTextColor
                            }
                            RowActionButton {
                                objectName: "reminderDayDown"
                                symbol: "minus"
                                accessibleName: "Jour précédent"
                                enabled: root.draft && root.draft.declarationDayOfMonth > 1
                                onClicked: root.draft.declarationDayOfMonth = root.draft.declarationDayOfMonth - 1
                            }
                            RowActionButton {
                                objectName: "reminderDayUp"
                                symbol: "plus"
                                accessibleName: "Jour suivant"
                                enabled: root.draft && root.draft.declarationDayOfMonth < 31
                                onClicked: root.draft.declarationDayOfMonth = root.draft.declarationDayOfMonth + 1
                            }
                        }
                        AppSwitch {
                            objectName: "reminderSwitch"
                            text: "Activer le rappel"
                            checked: root.draft ? root.draft.reminderEnabled : false
                            onToggled: root.draft.reminderEnabled = checked
                        }
                        Text {
                            visible: root.draft && root.draft.reminderEnabled
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: root.draft ? root.draft.reminderNotice : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Appearance.secondaryTextColor
                            opacity: 0.8
                        }
                    }
                }
            }
        }

        SheetSaveFooter {
            buttonWidth: 160
            isSaving: root.draft ? root.draft.isSaving : false
            onSaveRequested: root.save()
        }
    }
}
