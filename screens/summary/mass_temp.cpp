// The word summary screen's working tables in large pieces.
#include "screens/summary/mass_temp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base_file.h"
#include "core/text.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"

// The file layer moves at most 65535 bytes per write.
#define MASS_PIECE_MOST 60000u

int MassFile_Load(HANDLE file, DWORD offset, DWORD n, std::string* out) {
    out->assign(n, ' ');
    std::string piece(MASS_PIECE_MOST + 1, 0);
    for (DWORD done = 0; done < n;) {
        DWORD step = n - done < MASS_PIECE_MOST ? n - done : MASS_PIECE_MOST;
        if (!BaseFileBYTE_Read(file, offset + done, piece.data(), step)) {
            out->clear();
            return 0;
        }
        memcpy(out->data() + done, piece.data(), step);
        done += step;
    }
    return 1;
}

int MassTemp_Load(const char* name, DWORD length, std::string* records) {
    records->clear();
    VeerTable table;
    if (!VeerTemp_Open(name, 0, length, &table)) return 0;
    int ok = MassFile_Load(table.file, table.start, table.count * table.length, records);
    VeerTemp_Close(&table);
    return ok;
}

// Writes bytes at offset in pieces.
static int MassFile_Save(HANDLE file, DWORD offset, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        DWORD step = (DWORD)(bytes.size() - done < MASS_PIECE_MOST ? bytes.size() - done : MASS_PIECE_MOST);
        if (!BaseFileWrite_BYTE(file, offset + (DWORD)done, bytes.data() + done, step)) return 0;
        done += step;
    }
    return 1;
}

int MassTemp_Save(const char* name, const DataCharField* fields, int count, const std::string& records) {
    if (!VeerTemp_Create(name, fields, count)) return 0;
    VeerTable table;
    DWORD length = 1;
    for (int i = 0; i < count; i++) length += (DWORD)fields[i].width;
    if (!VeerTemp_Open(name, 1, length, &table)) return 0;
    int ok = records.size() % length == 0 && MassFile_Save(table.file, table.start, records) &&
             VeerTempCount_Save(&table, (DWORD)(records.size() / length));
    VeerTemp_Close(&table);
    return ok;
}

int MassTemp_Rewrite(const char* name, DWORD length, DWORD index, const std::string& records) {
    VeerTable table;
    if (!VeerTemp_Open(name, 1, length, &table)) return 0;
    int ok = records.size() % length == 0 && index + records.size() / length <= table.count &&
             MassFile_Save(table.file, table.start + index * length, records);
    VeerTemp_Close(&table);
    return ok;
}

char* MassField_Take(const char* record, int at, int width, char* out) {
    return VeerTempField_Take(record, at, width, out);
}

long MassField_Number(const char* record, int at, int width) {
    char text[16];
    snprintf(text, sizeof text, "%.*s", width, record + at);
    return atol(text);
}

void MassField_Put(char* record, int at, int width, const char* text) {
    size_t n = strlen(text);
    if (n > (size_t)width) n = (size_t)width;
    memcpy(record + at, text, n);
    memset(record + at + n, ' ', (size_t)width - n);
}

int MassText_Save(const char* name, const std::string& text) {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!VeerTemp_Path(name, path) || !BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int ok = MassFile_Save(file, 0, text);
    BaseFile_Close(file);
    return ok;
}

int MassBarTop_Take(int code, int position, int top, int count, int rows) {
    switch (code) {
        case SB_LINEUP: top--; break;
        case SB_LINEDOWN: top++; break;
        case SB_PAGEUP: top -= rows - 1; break;
        case SB_PAGEDOWN: top += rows - 1; break;
        case SB_THUMBTRACK: top = position; break;
        default: break;
    }
    if (top > count - 1) top = count - 1;
    return top < 0 ? 0 : top;
}
