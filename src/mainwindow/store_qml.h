#pragma once

// The store as a QML type, so that screens can bind to its properties.

#include "store/app_data_store.h"

#include <QtQml/qqmlregistration.h>

struct AppDataStoreForeign
{
    Q_GADGET
    QML_FOREIGN(AppDataStore)
    QML_NAMED_ELEMENT(AppDataStore)
    QML_UNCREATABLE("Owned by the main view.")
};
