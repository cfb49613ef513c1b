// The demonstration window: four rulers around a dark work area. Dragging on the area scrolls the
// rulers, every pointer move over it moves their track lines, and the controls on it choose the
// zoom, the unit, the direction of counting and whether the unit caption shows.
#pragma once

#include "platform/Forms.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "ruler/ZelkGraphicRuler.h"

class TForm1 : public TForm {
public:
    // Builds the window from its stored form (built into the program), then FormCreate runs.
    explicit TForm1(TComponent* owner);

    // ---- Components of the stored form, bound by name ----
    TZelkGraphicRuler* ZelkGraphicRuler1 = nullptr;  // top
    TZelkGraphicRuler* ZelkGraphicRuler2 = nullptr;  // left
    TZelkGraphicRuler* ZelkGraphicRuler4 = nullptr;  // right
    TZelkGraphicRuler* ZelkGraphicRuler3 = nullptr;  // bottom
    TPanel* Panel2 = nullptr;
    TComboBox* ComboBox1 = nullptr;  // zoom in percent
    TLabel* Label1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;  // count the other way
    TComboBox* ComboBox2 = nullptr;  // unit of measure
    TLabel* Label3 = nullptr;
    TCheckBox* CheckBox2 = nullptr;  // show the unit caption

    // ---- Handlers, bound by the stored form ----
    void ComboBox1Change(TObject* sender);
    void Panel2MouseMove(TObject* sender, TShiftState shift, int x, int y);
    void Panel2MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormCreate(TObject* sender);
    void Panel2MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void CheckBox1Click(TObject* sender);
    void ComboBox2Change(TObject* sender);
    void CheckBox2Click(TObject* sender);

private:
    void SetMeasureAll(TRulerMeasure value);

    bool DragActive = false;
    // Pointer position of the previous drag step, in the panel's client coordinates.
    TPoint LastPoint;
};

// The program's main window once start-up has created it.
extern TForm1* Form1;

// Destroys the window's components and clears the fields that pointed at them, so that a stored
// form can be read into the window afresh.
void RemoveAllComponents(TForm1& form);

// Declares TForm1's published fields and handlers to the stored-form reader; safe to call more
// than once. Creating a TForm1 does it too.
void RegisterMainFormClasses();
