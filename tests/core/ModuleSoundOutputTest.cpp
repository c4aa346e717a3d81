/*
 * ModuleSoundOutput is given module paths that cannot be used, and SoundPlayer is driven through
 * it. Two play requests must produce exactly one message box and one standard-error warning. Calls
 * made directly on the output then fail with SoundModuleMissing instead of crashing. A second test
 * checks which candidate paths ProgramModule::besideProgram builds from a program folder and a
 * relative library folder.
 */
#include "platform/core/ModuleSoundOutput.h"
#include "platform/core/ProgramModule.h"
#include "platform/core/SoundErrorCode.h"
#include "platform/core/SoundPlayer.h"
#include "support/ModuleFiles.h"
#include "support/QtWarnings.h"
#include "support/ScriptedMessageBoxes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varoziz;

TEST(ModuleSoundOutput, WithoutAUsableModuleSoundIsOffWithOneClearReport) {
    QTemporaryDir dir;
    const QString notALibrary =
        test::textNamedLikeAModule(dir, QStringLiteral("varoziz_sound_sdl.so"));
    ASSERT_FALSE(notALibrary.isEmpty());
    const QString qtCore = test::loadedQtCore();
    ASSERT_FALSE(qtCore.isEmpty());

    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"no file there", dir.filePath(QStringLiteral("missing/varoziz_sound_sdl.so"))},
        {"a file that is no library", notALibrary},
        {"a library without the entry points", qtCore},
        {"a module of another version", QStringLiteral(VAROZIZ_FOREIGN_SOUND_MODULE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reason also goes to standard error, for whoever starts the program there.
        const test::ExpectedQtWarnings reported(QStringLiteral("Varoziz: sound is off"));
        // The second argument is the library name, which libraryName() reports even though nothing
        // was loaded.
        ModuleSoundOutput output({c.path}, QStringLiteral("SDL2_mixer"));
        test::ScriptedMessageBoxes messages;
        SoundPlayer player(output, messages);
        player.BassPlaySound(QStringLiteral("/s/one.wav"), true);
        // The second request must not raise a second message box; messages.texts() holds only one
        // entry.
        player.BassPlaySound(QStringLiteral("/s/two.wav"), false);
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("Error initializing audio!\r\n(Error code: 8)")});
        EXPECT_FALSE(output.loaded());
        EXPECT_FALSE(player.available());
        EXPECT_FALSE(output.hasStream());
        EXPECT_FALSE(output.isPlaying());
        EXPECT_EQ(output.libraryName(), QStringLiteral("SDL2_mixer"));

        // Asked directly, every request fails with a code instead of crashing.
        EXPECT_FALSE(output.createStream(QStringLiteral("/s/one.wav"), false));
        // The code is set by the createStream call that just failed.
        EXPECT_EQ(output.errorCode(), SoundModuleMissing);
        EXPECT_FALSE(output.play());
        // freeStream and shutdown are called with no stream and no module, and must return
        // quietly.
        output.freeStream();
        player.shutdown();
        EXPECT_EQ(reported.seen(), 1);
    }
}

TEST(ModuleSoundOutput, ModuleIsLookedForBesideTheProgramThenInItsLibraryFolder) {
    EXPECT_EQ(ProgramModule::besideProgram(QStringLiteral("/usr/bin"), QStringLiteral("sound.so"),
                                           QStringLiteral("../lib/varoziz")),
              (QStringList{QStringLiteral("/usr/bin/sound.so"),
                           QStringLiteral("/usr/lib/varoziz/sound.so")}));
    // The trailing slash in the program folder yields no doubled separator. "../lib/varoziz" is
    // resolved against the folder's parent.
    EXPECT_EQ(ProgramModule::besideProgram(QStringLiteral("/opt/v/build/"),
                                           QStringLiteral("sound.so"),
                                           QStringLiteral("../lib/varoziz")),
              (QStringList{QStringLiteral("/opt/v/build/sound.so"),
                           QStringLiteral("/opt/v/lib/varoziz/sound.so")}));
}
