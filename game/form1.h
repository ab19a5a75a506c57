// SPDX-License-Identifier: MIT
#pragma once

#include "game/form1_platform.h"
#include "runtime/command_button.h"
#include "runtime/image_control.h"
#include "runtime/sound/multimedia_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

// The game window. Its controls and handlers bear the names of its design.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(Form1Platform platform, QWidget *parent = nullptr);

    // The form-level variables, kept from one event to the next.
    struct Variables
    {
        std::int16_t LoopIndex = 0;
        std::int16_t TickCount = 0;
        std::optional<float> TargetIndex;
        std::optional<float> SwapFrom;
        std::optional<float> SwapTo;
    };
    const Variables &variables() const { return m_variables; }

    // The controls, in the order the window declares them.
    MultimediaControl *const MMControl1;
    QLineEdit *const Text3;
    QLineEdit *const Text2;
    TickSource *const Timer1;
    QLineEdit *const Text1;
    CommandButton *const Command2;
    CommandButton *const Command1;
    ImageControl *const Image3;
    const std::array<ImageControl *, Form1Design::CardCount> Image2;
    QLabel *const Label2;
    QLabel *const Label1;
    ImageControl *const Image1;

    // The handlers; only the form runtime's event delivery calls them.
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Image2_Click(const std::int16_t &Index);
    void MMControl1_Done(std::int16_t &NotifyCode);
    void Timer1_Timer();

private:
    void bindEvents();
    void applyDesignTabOrder();
    ImageControl *card(std::int16_t index) const;
    float drawCardIndex();

    FormRuntime &m_runtime;
    std::unique_ptr<RandomSource> m_random;
    Variables m_variables;
};
