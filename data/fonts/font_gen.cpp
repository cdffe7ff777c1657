// qiv_fontgen OUTDIR PHONETICS [FONTROOT]: writes VubHChar.fon, VubEChar.fon
// and VubCChar.fon into OUTDIR from the Debian system fonts under FONTROOT
// (default /usr/share/fonts), with the phonetic notation table PHONETICS.
#include "data/fonts/font_gen.h"

#include <cstdio>
#include <fstream>

bool FontFile_Write(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    out.close();
    // Written aside and renamed, so that a failed run leaves no half file
    // that the build would take as made.
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: qiv_fontgen OUTDIR PHONETICS [FONTROOT]\n");
        return 2;
    }
    const std::string outDir = argv[1];
    const std::string root = argc == 4 ? argv[3] : "/usr/share/fonts";
    const FontSources sources = {root + "/X11/misc", root + "/truetype/wqy/wqy-zenhei.ttc",
                                 root + "/truetype/liberation2", root + "/truetype/dejavu"};
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "fontgen: FreeType does not start\n");
        return 1;
    }
    const bool ok = FontChin_Generate(library, sources, outDir + "/VubHChar.fon") &&
                    FontEng_Generate(library, sources, argv[2], outDir + "/VubEChar.fon") &&
                    FontChinStub_Generate(outDir + "/VubCChar.fon");
    FT_Done_FreeType(library);
    return ok ? 0 : 1;
}
