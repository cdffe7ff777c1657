// Text at the boundary with the host system. The program's text is GBK; the
// layer converts only where text leaves it (to UTF-8) or enters it (to
// GB2312, dropping what has no GB2312 form).
#pragma once

#include <string>

// GBK to UTF-8; bytes that do not convert become "?".
std::string PlatGbk_ToUtf8(const std::string& gbk);
// UTF-8 to GB2312 (EUC-CN); characters without a GB2312 form are dropped,
// and *lost (when given) tells whether any was.
std::string PlatUtf8_ToGb(const std::string& utf8, bool* lost = nullptr);
