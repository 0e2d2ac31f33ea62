#pragma once
// The stage definition tools of the Tools menu: the event's and the stage's
// names, the stage's three positions, its two flag options, dx and the hidden
// share of its picture, its description, the search paths of every stage, and
// the text editor over the description list for the description or for the
// whole of Stages.def. A stage is read from Stages.def before it is changed and
// every change is written through the Stages.bak protocol; the current stage
// takes a change only once it is written.
#include <string>

#include "commands/CommandHost.h"
#include "stagetools/StageEdits.h"

namespace ralvio {

class StageLoader;

class StageToolsCommands : public CommandSet {
public:
    static constexpr const char* kSaveChangesQuestion = "Save changes?";
    static constexpr const char* kSaveDescriptionCaption = "Save description";
    static constexpr const char* kSaveStageDefCaption = "Save stage def";
    // The description list's height once the description editor has been saved.
    static constexpr int kDescriptionListHeight = 200;

    // `loader` resets the stage view and reads the selected stage again.
    StageToolsCommands(CommandHost& host, StageLoader& loader);

    void editNameOfEvent();
    void editNameOfStage();
    void setPosition(StageEdits::Position position);
    void toggleFlag(StageEdits::FlagOption flag);
    void setDx();
    void setLowerPartOfVideoToHide();
    void insertNewDescription();
    void deleteSearchPaths();
    void editStageDefinitionFile();
    void descriptionListClicked();
    void saveButtonClicked();

private:
    enum class Editing { Nothing, Description, StageFile };

    const std::string& folder() const;
    void showMessage(const std::string& text);
    // Answers in the program's text, the stage's strings as their file holds them.
    std::string ask(const std::string& caption, const std::string& prompt, const std::string& fileText);
    // The selected stage read into the current StageRecord; false, after the
    // message, when no stage is selected or it cannot be read.
    bool readSelectedStage();
    // `changed` written as the selected stage, and then the current StageRecord.
    bool saveSelectedStage(const StageRecord& changed);
    void refreshCaptions();
    // The flag ticks as the current stage has them (the items tick themselves when chosen).
    void showFlagTicks();
    // The stage's description file: the one there is, else the name to create it under.
    std::string descriptionFile() const;

    // Opens the editor; while one is open, the request ends the editing.
    void openTextEditor(Editing what);
    void endEditing();
    bool writeStageFileText();
    bool writeDescriptionText();
    // The selected stage read again after its lines may have moved; a stage
    // whose video changed is closed first.
    void readStageFileAgain();

    CommandHost& host_;
    StageLoader& loader_;
    Editing editing_ = Editing::Nothing;
    // The description file the editor was opened on: saved there whatever
    // stage has been picked since.
    std::string editedFile_;
};

}  // namespace ralvio
