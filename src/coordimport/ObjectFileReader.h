#pragma once

#include <QStringList>

#include <optional>
#include <vector>

#include "coordimport/CoordinateImportRun.h"
#include "coordimport/TableImportForm.h"

// ПрочитатьФайлОбъектов: the object files (.kzv) of the program family that hold an inverse
// geodetic problem. The engineer chooses one of the plots the file lists (a lone plot is taken
// at once, with its own number); its point records become the points, in file order.
// Lines end in CR LF, LF or CR alike.
class ЧтениеФайлаОбъектов final : public ЧтениеФайлаКоординат {
public:
    static inline const QString НеФайлПрограммы = QStringLiteral("Файл не является файлом программы \"Тессера\".");
    static inline const QString НеОбратная = QStringLiteral(
        "В файле программы \"Тессера\" не содержатся координаты точек. Для получения координат в программе "
        "\"Тессера\" конвертируйте в Обратную геодезическую задачу.");
    static inline const QString НетУчастков =
        QStringLiteral("В этом файле программы \"Тессера\" не содержатся данные об участках и координатах точек.");
    static inline const QString НеВыбранУчасток = QStringLiteral("Не был выбран участок, импорт не выполнен.");

    ИтогЧтения Прочитать(const QString& path, ПрогонИмпортаТочек& run) override;

    // The plots of the file's lines, or the refusal of its header.
    struct Разбор {
        std::optional<QString> Отказ;
        std::vector<УчастокОбъектов> Участки;
    };
    static Разбор Участки(const QStringList& lines);
    // The point records of plot `number`.
    static void Точки(const QStringList& lines, qint64 number, ПрогонИмпортаТочек& run);
};
