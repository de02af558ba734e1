/*
 * Runs the info subcommand. Every file is read on the shared worker pool, each with its own
 * thread's registry, and its text is built separately. The texts are joined in command-line order,
 * either as plain icon lines or as one JSON object. The JSON gives each image's size, bit depth,
 * byte count, whether it starts with a PNG signature, and its SHA-256. The exit status is 1 if any
 * file could not be read.
 */
#include "InfoCommand.h"

#include "IconText.h"
#include "Json.h"
#include "ParallelFor.h"
#include "Registry.h"
#include "Sha256.h"
#include "Usage.h"
#include "core/Gbk.h"
#include "core/PngImage.h"

namespace glyphary::cli {

namespace {

// The readByContentAs key appears only when the registry reports a reader chosen by content. On
// success the error is an empty string.
void appendJsonFile(const std::string& path, bool ok, const std::string& error, const std::string& readAs,
                    const TKvIconList& icons, std::string& out) {
    out += "{\"path\":" + jsonString(path) + ",\"ok\":" + (ok ? "true" : "false") + ",\"error\":" + jsonString(error) +
           (readAs.empty() ? std::string() : ",\"readByContentAs\":" + jsonString(readAs)) + ",\"icons\":[";
    for (int i = 0; i < icons.Count(); ++i) {
        const TKvIcon& icon = icons.Items(i);
        if (i) out += ',';
        out += "{\"name\":" + jsonString(gbkToUtf8(icon.Name())) + ",\"images\":[";
        for (int j = 0; j < icon.ImageCount(); ++j) {
            ImageFormat f = icon.Format(j);
            if (j) out += ',';
            out += "{\"width\":" + std::to_string(f.width) + ",\"height\":" + std::to_string(f.height) +
                   ",\"bits\":" + std::to_string(f.bitCount) + ",\"bytes\":" + std::to_string(icon.ImageSize(j)) +
                   ",\"png\":" + (hasPngSignature(icon.ImageData(j)) ? "true" : "false") + ",\"sha256\":\"" +
                   sha256Hex(icon.ImageData(j)) + "\"}";
        }
        out += "]}";
    }
    out += "]}";
}

// The "read as" line appears only when the file was read by its content.
void appendTextFile(const std::string& path, const std::string& readAs, const TKvIconList& icons, std::string& out) {
    out += path + ":\n";
    if (!readAs.empty()) out += "  read as " + readAs + " by its content\n";
    appendIconLines(icons, out);
}

}  // namespace

int runInfo(const std::vector<std::string>& args, std::string& out, std::string& err) {
    bool json = false;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else if (a == "--help" || a == "-h") {
            out += kInfoUsage;
            return 0;
        } else if (a.size() > 1 && a[0] == '-') {
            err += "glyphary-cli info: unknown option " + a + "\n" + kInfoUsage;
            return 2;
        } else
            files.push_back(a);
    }
    if (files.empty()) {
        err += kInfoUsage;
        return 2;
    }
    // Files are read in parallel; each keeps its own text, joined in command-line order.
    struct FileResult {
        bool ok = false;
        std::string text, error;
    };
    std::vector<FileResult> results(files.size());
    // Each index writes only its own results slot. The registry comes from threadRegistry, so no
    // importer is shared between workers.
    parallelFor(files.size(), [&](std::size_t i) {
        TKvIconList icons;
        FileResult& r = results[i];
        TIconIO& io = threadRegistry();
        int count = 0;
        r.ok = io.ImportFile(icons, files[i], count);
        if (!r.ok) r.error = io.LastError();
        // In JSON mode a failed file still gets an entry with ok false. In text mode it gets no
        // output text, and its error goes to err in the joining loop below.
        if (json)
            appendJsonFile(files[i], r.ok, r.ok ? std::string() : r.error, io.ReadByContentAs(), icons, r.text);
        else if (r.ok)
            appendTextFile(files[i], io.ReadByContentAs(), icons, r.text);
    });
    int status = 0;
    // Wraps the per-file objects in one array, with commas added only between entries.
    if (json) out += "{\"files\":[";
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!results[i].ok) status = 1;
        if (json && i) out += ',';
        out += results[i].text;
        if (!json && !results[i].ok) err += files[i] + ": " + results[i].error + "\n";
    }
    if (json) out += "]}\n";
    return status;
}

}  // namespace glyphary::cli
