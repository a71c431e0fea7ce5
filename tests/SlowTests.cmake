# Tests that take seconds rather than milliseconds (measured in the ci build). They carry the CTest
# label "slow"; `ctest --preset quick` (or `ctest -LE slow`) leaves them out for a quick loop.
# gtest filter patterns, joined by ':'. A new slow test goes here; nothing else needs to change.
set(VELA_SLOW_CORE_TESTS
  "CheckDataCommand.ShippedDataIsClean:RunData.ARunSavedAtAnyMomentContinuesTheSame:RunKill.*:LinkCheck.ShippedDataHasNoBrokenLinks:ContinueCommand.*:ReplayRecord.RecordedLevelsReplayToTheSameLog:PlayCardOptions.*:RunAutopilot.EveryPolicyPlaysARunToItsEndTheSameWayTwice:BalanceRun.EveryShippedLevelEndsForEveryBotWithoutWatchdogRemovals:HeadlessRun.*:RunCommand.*:EventRuntime.EventLevelsReplayToTheSameHash:ReplayHostileFile.*:PlayCommand.*:BalanceCommand.*:PlanSweep.EveryShippedLevelPlansCleanlyForASpreadOfSeeds:RunFlow.EveryDecisionOutsideItsStepIsRefusedAndChangesNothing:RunFlow.ASecondPressNeverMovesTheRunTwice:CheckDataCommand.LevelWithoutEligiblePacksIsRejected:ClearRatePlot.WritesAPngAndReportsAFolderThatIsNotThere:GameContent.ShippedDataLoadsWithoutErrors:JsonStore.CrashAtEveryStepOfASave:ListCommand.*:BossRules.HopperMovesToEveryOtherLaneWithEqualChance")
set(VELA_SLOW_GAME_TESTS "GameApp.*:LevelAudioRender.*:SettingsScreens.EveryTabFitsAtBothSizesInBothLanguages")
# Fuzz corpus replays that take seconds.
set(VELA_SLOW_FUZZ_TARGETS fuzz_data_files)
