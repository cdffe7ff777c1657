// The damage message of a data file: named from the program folder, said
// once per run, with the advice that mends the file.
#include <gtest/gtest.h>

#include <string>

#include "core/file/file_harm.h"
#include "core/link.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "tests/core/fixture.h"

namespace {

class FileHarmTest : public ProgramDirTest {};

const char* const kHead = "已损坏（文件头、大小或记录数不对），查不到其中的内容。";
const char* const kReinstall = "请重新安装软件，换上完好的文件。";
const char* const kReplace = "请删除这个句库文件，或换上它完好的一份。";

}  // namespace

// Reinstalling brings the program's own files back, never a library the
// learner copied in or made: for a library the advice is to remove or
// replace that file.
TEST_F(FileHarmTest, ALibraryIsToBeRemovedOrReplacedTheProgramsFilesReinstalled) {
    const struct {
        const char* inside;  // under the program folder
        const char* advice;
    } cases[] = {
        {"\\Sentence\\Daily01.vub", kReplace},
        {"\\SENTENCE\\Mine.VUB", kReplace},
        {"\\Module\\VubCD.dat", kReinstall},
        {"\\Module\\ZevTeam.dat", kReinstall},
        {"\\Sentence\\Sent.vub.bak", kReinstall},
        {"\\Sentence\\Old\\Daily01.vubx", kReinstall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        std::string path = std::string(gBaseProgramDir) + c.inside;
        size_t boxes = PlatBoxRecords_Get().size();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        EXPECT_EQ(FileHarm_Say(path.c_str()), 1);
        ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
        EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]文件已损坏");
        EXPECT_EQ(PlatBoxRecords_Get().back().text, std::string("文件 ") + c.inside + " " + kHead + c.advice);
        EXPECT_EQ(FileHarm_Say(path.c_str()), 0) << "said once a run";
        EXPECT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    }
}
