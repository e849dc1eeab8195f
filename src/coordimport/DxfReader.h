#pragma once

#include <QByteArrayView>

#include "coordimport/CoordinateImportRun.h"

// ПрочитатьФайлDXF: the reader of AutoCAD exchange drawings in their text form (".dxf"). It
// walks the ENTITIES section in code/value line pairs and takes the vertices of LWPOLYLINE and
// POLYLINE entities, both ends of a LINE, a POINT and the centre of a CIRCLE, each entity a
// contour of its own; everything else is passed over. Codes and keywords are compared with their
// blanks trimmed; an LWPOLYLINE is closed when its flags (group 70) have bit 1 set or are 128.
class ЧтениеDXF final : public ЧтениеФайлаКоординат {
public:
    ИтогЧтения Прочитать(const QString& path, ПрогонИмпортаТочек& run) override;
    // The drawing's bytes into the run's points and contour starts.
    static void ПрочитатьБайты(QByteArrayView bytes, ПрогонИмпортаТочек& run);
};
