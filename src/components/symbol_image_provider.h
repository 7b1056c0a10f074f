#pragma once

#include <QQuickImageProvider>

// Serves "image://symbol/<name>?color=<#aarrggbb>": one symbol drawn in one colour.
class SymbolImageProvider : public QQuickImageProvider
{
public:
    SymbolImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
