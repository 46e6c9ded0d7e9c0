// The registry of command runners: a runner runs its ids with what the dispatcher knows, a second
// runner for an id is refused, and a handle that goes takes its runner with it.
#include "lmr/views/command_runners.h"

#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

CommandContext ContextOf(UINT id) {
    CommandContext context;
    context.id = id;
    return context;
}

TEST(CommandRunners, ARunnerRunsItsIdsWithTheDispatchersContext) {
    std::vector<CommandContext> seen;
    const auto record = [&](const CommandContext& context) {
        seen.push_back(context);
        return CommandResult::Taken;
    };
    const CommandRunnerHandle one = RegisterCommandRunner(30083, record);
    const CommandRunnerHandle family = RegisterCommandRunner(29844, 29853, record);
    const struct {
        UINT id;
        CommandResult result;
    } cases[] = {
        {30083, CommandResult::Taken},   {29844, CommandResult::Taken},   {29853, CommandResult::Taken},
        {29843, CommandResult::NotMine}, {29854, CommandResult::NotMine}, {30084, CommandResult::NotMine},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasCommandRunner(c.id), c.result == CommandResult::Taken) << c.id;
        CommandContext context = ContextOf(c.id);
        context.source = CommandSource::OfCommandMessage(MAKEWPARAM(c.id, 1), 0);
        EXPECT_EQ(RunCommandRunner(context), c.result) << c.id;
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].id, 29844u) << "a family's runner is told which of its ids it runs";
    EXPECT_EQ(seen[1].source.kind, CommandSource::Kind::Accelerator);
}

TEST(CommandRunners, TheSourceIsToldByTheCommandMessage) {
    const HWND button = reinterpret_cast<HWND>(static_cast<INT_PTR>(4711));
    EXPECT_EQ(CommandSource::OfCommandMessage(30083, 0).kind, CommandSource::Kind::Menu);
    EXPECT_EQ(CommandSource::OfCommandMessage(MAKEWPARAM(30083, 1), 0).kind,
              CommandSource::Kind::Accelerator);
    const CommandSource control =
        CommandSource::OfCommandMessage(MAKEWPARAM(30083, 0), reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(control.kind, CommandSource::Kind::Control);
    EXPECT_EQ(control.control, button);
}

TEST(CommandRunners, ASecondRunnerForAnIdIsAFault) {
    const auto taken = [](const CommandContext&) { return CommandResult::Taken; };
    const CommandRunnerHandle first = RegisterCommandRunner(29850, 29860, taken);
    for (const auto& range : {std::pair{29855u, 29855u}, std::pair{29840u, 29850u}, std::pair{29860u, 29870u},
                              std::pair{29800u, 29900u}}) {
#ifndef NDEBUG
        EXPECT_THROW((void)RegisterCommandRunner(range.first, range.second, taken), std::logic_error)
            << range.first;
#else
        EXPECT_FALSE(RegisterCommandRunner(range.first, range.second, taken).IsRegistered()) << range.first;
#endif
    }
    EXPECT_TRUE(HasCommandRunner(29855)) << "the first registration stays";
    EXPECT_TRUE(RegisterCommandRunner(29861, 29861, taken).IsRegistered()) << "a neighbour is no overlap";
}

TEST(CommandRunners, AHandleThatGoesTakesItsRunnerWithIt) {
    const auto taken = [](const CommandContext&) { return CommandResult::Taken; };
    {
        CommandRunnerSet set;
        set.Add(30020, taken);
        set.Add(30021, 30022, taken);
        EXPECT_TRUE(HasCommandRunner(30022));
    }
    EXPECT_FALSE(HasCommandRunner(30020));
    EXPECT_FALSE(HasCommandRunner(30022));

    CommandRunnerHandle moved = RegisterCommandRunner(30020, taken);
    CommandRunnerHandle holder = std::move(moved);
    EXPECT_FALSE(moved.IsRegistered());
    EXPECT_TRUE(HasCommandRunner(30020)) << "moving keeps the registration";
    holder = CommandRunnerHandle();
    EXPECT_FALSE(HasCommandRunner(30020)) << "and replacing the handle ends it";
    EXPECT_TRUE(RegisterCommandRunner(30020, taken).IsRegistered()) << "the id is free again";
}

// Bringing the program to rest clears what the program registered, and leaves what a live object
// holds for itself until its handle goes.
TEST(CommandRunners, AtRestOnlyTheProgramsRegistrationsGo) {
    const auto taken = [](const CommandContext&) { return CommandResult::Taken; };
    CommandRunnerHandle program = RegisterCommandRunner(30083, taken);
    CommandRunnerHandle object = RegisterCommandRunner(29844, 29853, taken, RunnerOwner::Object);
    EXPECT_EQ(platform::StatesAwayFromRest(), std::vector<std::string>{"command runners: 1 registered"});
    platform::BringStatesToRest();
    EXPECT_FALSE(HasCommandRunner(30083));
    EXPECT_TRUE(HasCommandRunner(29850));
    EXPECT_TRUE(platform::StatesAwayFromRest().empty());
    program.Reset();
    object.Reset();
    EXPECT_FALSE(HasCommandRunner(29850));
}

TEST(CommandRunners, WhatASetKeepsIsUndoneLastFirstWhenItIsClearedOrGoes) {
    std::vector<int> undone;
    {
        CommandRunnerSet set;
        set.Keep([&] { undone.push_back(1); });
        set.Keep([&] { undone.push_back(2); });
        set.Clear();
        EXPECT_EQ(undone, (std::vector<int>{2, 1}));
        set.Keep([&] { undone.push_back(3); });
    }
    EXPECT_EQ(undone, (std::vector<int>{2, 1, 3})) << "once each";
}

TEST(CommandRunners, ARunnerMayUnregisterItselfWhileItRuns) {
    CommandRunnerHandle handle;
    handle = RegisterCommandRunner(30096, [&](const CommandContext&) {
        handle.Reset();
        return CommandResult::Cancelled;
    });
    EXPECT_EQ(RunCommandRunner(ContextOf(30096)), CommandResult::Cancelled);
    EXPECT_FALSE(HasCommandRunner(30096));
}

} // namespace
