#pragma once

#include <QString>

// `СостояниеОтправкиПлана`: what the main window's send panel shows for the current plan, read
// from the exchange log: the status of the plan's most recent package the registry numbered,
// the counts of numbered packages and of those changed since last viewed (bold while any), and
// whether the plan has something to send or to refresh.
struct СостояниеОтправки {
    QString текст = QStringLiteral("не отправлено.");
    int отправлено = 0;
    int обновлено = 0;
    // The log is available and the plan has a formed package, a queued one or a sent one.
    bool естьПакет = false;

    bool жирный() const { return обновлено > 0; }
    QString счетчики() const { return QString::number(отправлено) + QStringLiteral(" / ") + QString::number(обновлено); }
};

// The state of the plan whose file is `путьПлана` (the plan's record is the first child of the
// log's root whose "path" equals it exactly). A record holding a formed package ("file") beside
// sent or queued ones loses its "file" children in the log in memory. A formed package whose
// archive the send refuses says so by the cause ("не отправлено. Отправить нельзя: в архиве нет
// электронного документа."); one that should not be sent says so ("не отправлено. Отправлять не
// следует: …"): by its mark, or because its archive does not match its own document
// (ОтметкаПакетаЖурнала).
СостояниеОтправки СостояниеОтправкиПлана(const QString& путьПлана);
