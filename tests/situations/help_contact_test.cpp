// Help and contact: the display-mode hint in both modes, writing to the developers with and
// without a mail program, and the full-screen starter shipped beside the program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Game.h"
#include "situations/Contact.h"
#include "situations/HelpText.h"
#include "support/Recording.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// The text field holds the whole expected hint, down to the CR LF between its sentences, so any
// change of wording in the program has to be repeated here.
struct HintCase {
  const char* name;
  bool fullScreen;
  std::string program;
  std::string text;
};

class DisplayModeHint : public ::testing::TestWithParam<HintCase> {};

// The equality covers the program's output. The two searches also fail if someone changes both the
// hint and its expected text to name a Windows file.
TEST_P(DisplayModeHint, NamesTheWayIntoTheOtherModeOnThisSystem) {
  const std::string text = DisplayModeHintText(GetParam().fullScreen, GetParam().program);
  EXPECT_EQ(text, GetParam().text);
  EXPECT_EQ(text.find(".exe"), std::string::npos);
  EXPECT_EQ(text.find(".bat"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Help, DisplayModeHint,
    ::testing::Values(
        HintCase{"Windowed", false, "taliveria",
                 "Можно попробовать запустить игру в полноэкранном режиме, используя файл "
                 "640x480.sh.\r\nЕсть и другой способ: запустить taliveria с параметром -f."},
        HintCase{"FullScreen", true, "taliveria",
                 "Чтобы запустить игру в оконном режиме, используйте taliveria БЕЗ параметра -f."},
        HintCase{"RenamedProgram", true, "игра",
                 "Чтобы запустить игру в оконном режиме, используйте игра БЕЗ параметра -f."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Help, TheHelpHasFourParagraphs) {
  const std::string text = HelpText();
  std::size_t breaks = 0;
  // Each search resumes four characters on, past the whole break, so no break is counted twice.
  // Three breaks separate four paragraphs.
  for (std::size_t at = text.find("\r\n\r\n"); at != std::string::npos;
       at = text.find("\r\n\r\n", at + 4)) {
    ++breaks;
  }
  EXPECT_EQ(breaks, 3u);
  EXPECT_NE(text.find("Горячие клавиши: 1-5, Q, W, Z, C."), std::string::npos);
}

struct ContactCase {
  const char* name;
  bool mailOpens;
  bool message;
};

class Contact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(Contact, OpensTheMailLinkOrShowsTheText) {
  auto g = std::make_unique<Game>();
  test::RecordingView view;
  g->setView(&view);
  // Decides whether the recorded OpenUrl succeeds, so it has to be set before ContactDeveloper
  // runs.
  view.urlOpens = GetParam().mailOpens;
  ContactDeveloper(*g, "Напишите нам");
  // The mail link is tried in both cases. The message is expected only as the fallback when the
  // link does not open.
  std::vector<std::string> expected = {"OpenUrl mailto:" + g->settings.ContactAddress};
  if (GetParam().message) expected.push_back("ShowMessage [] information Напишите нам");
  EXPECT_EQ(view.calls, expected);
  EXPECT_EQ(NewsSubscriptionText(*g), "Отправьте письмо по адресу " + g->settings.ContactAddress +
                                          ", чтобы подписаться на новости по игре.");
}

INSTANTIATE_TEST_SUITE_P(Help, Contact,
                         ::testing::Values(ContactCase{"WithAMailProgram", true, false},
                                           ContactCase{"WithoutOne", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The starter is generated into the game folder when the build is configured.
TEST(FullScreenStarter, StartsTheProgramFromItsFolderFullScreenWithTheGivenOptions) {
  const fs::path shipped = fs::path(TALIVERIA_GAME_DIR) / FullScreenScriptName;
  ASSERT_TRUE(fs::is_regular_file(shipped));
  // The command below runs the script by its path, which needs the execute permission.
  EXPECT_NE(fs::status(shipped).permissions() & fs::perms::owner_exec, fs::perms::none);

  // Run a copy beside a stand-in program that writes down where and how it was started.
  test::TestFolder folder;
  // The space in the folder name makes the test fail if the starter uses its own path unquoted.
  const fs::path game = folder / "game with space";
  fs::create_directories(game);
  fs::copy_file(shipped, game / FullScreenScriptName);
  writeFile(game / "taliveria", "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > started.txt\n");
  fs::permissions(game / "taliveria", fs::perms::owner_all);
  // Starting from the root folder shows that the caller's folder does not matter, and 'two words'
  // must arrive as one argument.
  const std::string command =
      "cd / && '" + (game / FullScreenScriptName).string() + "' -s 'two words' -f75";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string started = readFile(game / "started.txt");
  const std::string folderLine = started.substr(0, started.find('\n'));
  // Compares the folders themselves, not their spelling, since a temporary path may run through a
  // symbolic link.
  EXPECT_TRUE(fs::equivalent(folderLine, game));
  // The starter's own -f comes first, then the caller's options in their order. The added 1 skips
  // the line feed after the folder.
  EXPECT_EQ(started.substr(folderLine.size() + 1), "-f\n-s\ntwo words\n-f75\n");
}

}  // namespace
}  // namespace tv
