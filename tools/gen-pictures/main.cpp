// Draws every picture of the menu and its dialogs, the window-shape map and the shadow window's mask and
// picture into a folder; or composes a mock-up of the whole menu from such a folder. Run it with
// QT_QPA_PLATFORM=offscreen.

#include "AppIcon.h"
#include "Canvas.h"
#include "CategorySheet.h"
#include "Mockup.h"
#include "PictureSet.h"
#include "PngWriter.h"
#include "ShadowMask.h"
#include "WindowShape.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// Returns the process's exit code. The first failure ends the run with 1 and leaves the files
// written so far in place.
int writeAll(const QString& folder) {
    QTextStream err(stderr);
    // mkpath also succeeds when the folder already exists, so a repeated run writes into the same
    // one.
    if (!QDir().mkpath(folder)) {
        err << "cannot create " << folder << "\n";
        return 1;
    }
    // Hands `ok` back unchanged, so that a save can be reported and tested in one condition. Names
    // are relative to the folder and lack the extension, which the message adds.
    const auto written = [&](const QString& name, bool ok) {
        if (!ok)
            err << "cannot write " << folder << "/" << name << ".png\n";
        return ok;
    };
    for (const PictureSet::Named& picture : PictureSet::all())
        if (!written(picture.name, Canvas::save(picture.image, folder + "/" + picture.name + ".png")))
            return 1;
    // The desktop's icons of the installed program, one file a size.
    const QString icons = folder + QStringLiteral("/icons");
    if (!QDir().mkpath(icons)) {
        err << "cannot create " << icons << "\n";
        return 1;
    }
    for (int size : AppIcon::sizes()) {
        const QString name = QStringLiteral("icons/tavimor-%1").arg(size);
        if (!written(name, Canvas::save(AppIcon::draw(size), folder + "/" + name + ".png")))
            return 1;
    }
    QFile map(folder + "/Zider.map");
    // The conditions run in order: open, then write, which gives -1 on an error, then flush, which
    // catches a failure that shows only when the buffered bytes reach the disk.
    if (!map.open(QIODevice::WriteOnly) || map.write(WindowShape().regionData()) < 0 || !map.flush()) {
        err << "cannot write " << map.fileName() << "\n";
        return 1;
    }
    map.close();
    // Drawn once and used twice: written as a picture of its own here and passed to the category
    // sheet below.
    const QImage mask = ShadowMask::draw();
    if (!written(QStringLiteral("ImgShadow"), WritePalettePng(mask, folder + "/ImgShadow.png")))
        return 1;

    // The category sheet is the real window drawn with the pictures this program was built with.
    const QImage sheet = CategorySheet::draw(mask, folder);
    // The null test comes first, so a sheet that could not be drawn never reaches the writer.
    if (sheet.isNull() || !WriteUnfilteredPng(sheet, folder + "/PNGCells_Category.png")) {
        err << "cannot draw " << folder << "/PNGCells_Category.png\n";
        return 1;
    }
    // Only a warning: all files have been written by now, so the exit code stays 0.
    if (!CategorySheet::windowPicturesAreBuiltIn(folder))
        err << "The window's pictures differ from those this program was built with, which "
               "PNGCells_Category.png shows: build again and run this again to draw it from the new ones.\n";
    return 0;
}

int writeMockup(const QString& folder, const QString& target, const Mockup::Options& options) {
    QString error;
    const QImage image = Mockup::compose(folder, options, &error);
    // The format is given explicitly, so the file is a PNG whatever extension the target has.
    if (image.isNull() || !image.save(target, "PNG")) {
        // A message from compose takes precedence; without one the failure is reported as a failed
        // write of the target.
        QTextStream(stderr) << (error.isEmpty() ? QStringLiteral("cannot write ") + target : error) << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Has to happen before the QApplication is constructed, because that is when Qt loads its
    // platform plugin. A value set by the user is kept; unset and empty are treated alike.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Writes the menu's pictures and Zider.map into FOLDER, or with --mockup composes a picture of the "
        "whole menu from the pictures already in FOLDER.");
    parser.addHelpOption();
    parser.addPositionalArgument("FOLDER", "where the pictures are written or read");
    const QCommandLineOption mockup("mockup", "compose the menu into FILE instead of drawing", "FILE");
    const QCommandLineOption belarusian("by", "mock-up in Belarusian");
    const QCommandLineOption lorry("bc", "mock-up with category BC chosen");
    const QCommandLineOption shadowOff("shadow-off", "mock-up of the window without the shadow");
    const QCommandLineOption lit("lit", "mock-up with every button lit");
    const QCommandLineOption starting("starting", "mock-up showing frame N of the starting animation", "N");
    const QCommandLineOption tip("tip", "mock-up with a sample tip in the tip line");
    parser.addOptions({mockup, belarusian, lorry, shadowOff, lit, starting, tip});
    // Handles --help and unknown options by itself and ends the program there.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // showHelp exits with code 2 and does not return, so args.first() below has exactly one
    // argument to take.
    if (args.size() != 1)
        parser.showHelp(2);
    const QString folder = args.first();
    // The remaining options describe the mock-up and are read only when --mockup is given.
    if (!parser.isSet(mockup))
        return writeAll(folder);

    Mockup::Options options;
    // Switches left out give the plain menu: Russian, category AB, the shadow in use and no button
    // lit.
    options.language = parser.isSet(belarusian) ? Language::Belarusian : Language::Russian;
    options.category = parser.isSet(lorry) ? Category::BC : Category::AB;
    options.shadow = parser.isSet(shadowOff) ? Mockup::Shadow::Off : Mockup::Shadow::InUse;
    options.look = parser.isSet(lit) ? Look::Lit : Look::Normal;
    // A missing option has an empty value, and toInt turns that, like any text that is not a
    // number, into 0.
    options.startingFrame = parser.value(starting).toInt();
    options.sampleTip = parser.isSet(tip);
    return writeMockup(folder, parser.value(mockup), options);
}
