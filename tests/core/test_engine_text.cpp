// The engine's messages: as written without a translator, the translator's text with one, and
// templates filled after translation.
#include <gtest/gtest.h>

#include "core/EngineText.h"

using namespace glyphary;

TEST(EngineText, TheInstalledTranslatorGivesTheTextElseItIsAsWritten) {
    EXPECT_EQ(EngineText("engine", "图标没有图像."), "图标没有图像.");
    InstallEngineTranslator([](const char* context, const char* text) {
        return std::string(context) + ":" + (std::string(text) == "打开文件[%1]失败" ? "Cannot open [%1]" : text);
    });
    EXPECT_EQ(FillText(EngineText("engine", "打开文件[%1]失败"), {"a.icl"}), "engine:Cannot open [a.icl]");
    InstallEngineTranslator(nullptr);
    EXPECT_EQ(FillText(EngineText("engine", "打开文件[%1]失败"), {"a.icl"}), "打开文件[a.icl]失败");
}

TEST(EngineText, TemplatesAreFilledOnceInTheirOwnOrder) {
    struct Case {
        const char* text;
        const char *first, *second;
        const char* filled;
    } cases[] = {
        {"图标库最多只能保存%1个图标, 要保存的图标有%2个", "65535", "70000",
         "图标库最多只能保存65535个图标, 要保存的图标有70000个"},
        {"%2 before %1", "a", "b", "b before a"},
        // A file name that holds a placeholder stays as it is.
        {"不能打开文件:%1 (%2)", "100%2.ico", "x", "不能打开文件:100%2.ico (x)"},
        // No argument for it, no digit after it, or at the end: the text keeps its '%'.
        {"%1 %3 %0 %% 50%", "a", "b", "a %3 %0 %% 50%"},
        {"缩放比例: %1", "100%", "", "缩放比例: 100%"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillText(c.text, {c.first, c.second}), c.filled) << c.text;
}
