#include "vjass/Stage.h"

#include "vjass/Knowledge.h"
#include "vjass/Learn.h"
#include "vjass/Passes.h"

namespace vjass {

StageRun::StageRun() : known_(new Knowledge()) {}
StageRun::~StageRun() { delete known_; }

// A fresh record, not an assignment of one: a string assigned an empty one
// keeps its room, and a script's names would stay in it.
void StageRun::Clear() {
    delete known_;
    known_ = new Knowledge();
}

bool StageRun::Needed() const { return known_->anyVJass; }

void StageRun::Learn(std::string_view text) { Learn(text, false); }

void StageRun::LearnOnly(std::string_view text) { Learn(text, true); }

void StageRun::Learn(std::string_view text, bool borrowed) {
    if (!UsesVJass(text)) return;
    known_->anyVJass = true;
    ++known_->learnedFiles;
    auto learned = std::make_unique<LearnedText>();
    LearnFile(SourceView(text), *known_, learned.get());
    if (known_->learnedFiles != 1) {
        known_->learned.reset();
        return;
    }
    // The run's only file so far: its lowering takes what was found.
    if (!borrowed) learned->copy.assign(text);
    learned->text = borrowed ? text : std::string_view(learned->copy);
    known_->learned = std::move(learned);
}

StageOutput Lower(std::string_view text, StageRun& run) {
    StageOutput out;
    Knowledge& known = run.Known();
    // The run's only file, as Learn read it: its definitions and structs
    // are what this text's own would be.
    std::unique_ptr<LearnedText> kept = std::move(known.learned);
    if (kept && (known.learnedFiles != 1 || !kept->Holds(text))) kept.reset();
    // learned: the text is still the learned one.
    bool learned = kept != nullptr;
    // source: the text as the last pass left it; own holds it once a pass
    // changed it.
    SourceView source(text);
    Source own;
    // Both passes look only at directives and "debug" lines: a text without
    // either is left as it is. Their tokens are cut whole.
    std::vector<Token> tokens;
    bool haveTokens = false;
    const bool directives = text.find("//!") != std::string_view::npos;
    if (MayDropReleaseOnlyCode(text)) {
        if (learned && kept->hasDropped) {
            // Learn ran the same pass on the same text.
            own = std::move(kept->dropped);
            source = own;
            learned = false;
        } else {
            // The pass runs only where it drops something.
            TokenizeInto(text, tokens);
            haveTokens = true;
            if (!ReleasePassKeepsAll(tokens)) {
                own = DropReleaseOnlyCode(source, tokens);
                source = own;
                learned = false;
                haveTokens = false;
            }
        }
    }
    // Which steps of the scope pass the learned text needs, when Learn read them.
    ScopeSteps steps;
    const bool haveSteps = learned && kept->hasSteps;
    if (haveSteps) steps = kept->steps;
    kept.reset();
    if (directives) {
        if (!haveTokens) TokenizeInto(source.text, tokens);
        Source expanded = ExpandTextMacros(source, tokens, known);
        own = std::move(expanded);
        source = own;
        learned = false;
    }
    std::vector<Token>().swap(tokens);
    bool unchanged = false;
    Source scoped = ResolveScopes(source, known, out, learned ? &known : nullptr,
                                  learned && haveSteps ? &steps : nullptr, unchanged);
    if (!unchanged) {
        // The texts before the scope step are read no more.
        source = scoped;
        own = Source{};
        learned = false;
    }
    // The structs of the learned text are the lowered text's own when
    // nothing changed it.
    out.source = LowerStructs(source, learned ? &known.structs : nullptr, known, out);
    // The room the text and its origins have and do not use is left: it
    // was never written, so it holds no memory, and a copy that gave it
    // back would hold the text twice for a moment.
    return out;
}

}  // namespace vjass
