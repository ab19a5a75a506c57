// SPDX-License-Identifier: MIT
#include "game/design_pictures.h"
#include "game/form1.h"
#include "runtime/data_folder.h"
#include "runtime/font_substitutes.h"
#include "runtime/form_runtime.h"
#include "runtime/sound/pulse_wave_output.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("matching-game"));
    // Wayland desktops match the window to its launcher and icon by this name.
    QApplication::setDesktopFileName(QStringLiteral("io.github.matchinggame.MatchingGame"));
    // Substitutes go in before the form builds any control, so each face the design names already
    // has its fallback list when a control's font is set.
    installFontSubstitutes(Form1Design::fontFamilies());
    FormRuntime runtime;

    DesignPictures pictures;
    try {
        // A picture that fails to load ends the program before any window exists.
        pictures = loadDesignPictures(QStringLiteral(":/pictures"));
    } catch (const RuntimeError &error) {
        FormRuntime::reportOnConsoleAndScreen(QString::fromStdString(error.what()));
        return EXIT_FAILURE;
    }

    Form1 form({
        .runtime = runtime,
        .pictures = std::move(pictures),
        .soundFolder = programDataFolder(),
        .waveOutput = makeSystemWaveOutput(),
    });
    // Form_Load runs through the runtime, so a run-time error in it is reported, and the window is
    // shown only if the program has not ended.
    runtime.load(form, [&form] { form.Form_Load(); });
    // The default end only asks a running event loop to exit, and none runs yet, so the status the
    // runtime kept is returned here instead of entering exec.
    if (runtime.hasEnded())
        return runtime.exitStatus();
    return app.exec();
}
