// A logic file whose includes the one-line reading would miss or misread, each of which the
// compiler follows (from line 13): a name that leaves the sources, an include opened by the
// digraph of "#", one split over two lines, one after a comment, a comment inside one, one after a
// comment that began on an earlier line, a macro's name, #include_next and #import. Before them,
// an include with a comment after its name is read as written, and a quote in a comment ', an
// include's text in a literal, in a raw string over lines and a digit separator are no door.
#include "lower/low/Low.h"  // a comment after the name: read as written
const char* const kКоманда = "/* #include \"upper/widgets/Upper.h\" */";
const char* const kСырой = R"x(
#include "upper/widgets/Upper.h"
)x";
const int kМиллион = 1'000'000;
#include "../../upper/widgets/Upper.h"
%:include "upper/widgets/Upper.h"
#include \
    "upper/widgets/Upper.h"
/* before */ #include "upper/widgets/Window.h"
#include /* inside */ "upper/widgets/Nested.h"
/* a comment over
   two lines */ #include "upper/widgets/Commands.h"
#define UPPER "upper/widgets/Upper.h"
#include UPPER
#include_next "upper/widgets/Upper.h"
#import "upper/widgets/Upper.h"
