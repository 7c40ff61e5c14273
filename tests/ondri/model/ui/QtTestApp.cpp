// The test program's QApplication.
#include "tests/support/QtTestApp.h"
