#pragma once

// Stands in for the desktop's browser: records every address it is asked to
// open. Install it with QDesktopServices::setUrlHandler(scheme, &recorder,
// "open"). A test that uses it lists this header among its sources, so that
// moc sees it.

#include <QList>
#include <QObject>
#include <QUrl>

class UrlRecorder final : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};
