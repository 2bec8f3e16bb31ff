#pragma once

// The companion library's dialogs and byte-wise string functions, under the
// names the rest of the program calls. The ticket plug-in functions (RZ4_*)
// have their own headers.
#include "ByteString.h"
#include "ColorRef.h"
#include "Dlg100.h"
#include "Dlg110.h"
#include "Dlg111.h"
#include "OsInfo.h"
#include "Rz3ChooseColor.h"
#include "Rz3FileDlg.h"
#include "Rz3FolderDlg.h"
