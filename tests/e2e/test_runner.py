"""The runner's own result: a test class that hides TestCase.id() (a class attribute "id"), or
a printer that fails, costs that test a failure, not the run."""

import io
import unittest
from unittest import mock

import kvharness
import run_tests


def _probe_suite():
    """Three tests (one failing, one failing in a subtest, one passing) of a class that hides
    id(); made here so that discovery does not run them itself."""

    class HidesId(unittest.TestCase):
        @classmethod
        def setUpClass(cls):
            cls.id = {"a": 1}

        def test_fails(self):
            self.assertEqual(1, 2)

        def test_fails_in_a_subtest(self):
            with self.subTest("one"):
                self.assertEqual(1, 2)

        def test_passes(self):
            pass

    return unittest.TestLoader().loadTestsFromTestCase(HidesId)


def _set_up_fails_suite():
    """Two tests of a class whose set-up loses a call of the harness."""

    class SetUpFails(unittest.TestCase):
        @classmethod
        def setUpClass(cls):
            raise kvharness.SetUpError("set-up: wine reg add HKCU\\X timed out after 120 s")

        def test_one(self):
            pass

        def test_two(self):
            pass

    return unittest.TestLoader().loadTestsFromTestCase(SetUpFails)


class RunnerTest(unittest.TestCase):
    def run_probe(self, result_class, suite=None):
        out = io.StringIO()
        result = unittest.TextTestRunner(stream=out, verbosity=2, resultclass=result_class).run(
            suite or _probe_suite())
        return result, out.getvalue()

    def test_a_class_set_up_that_loses_a_call_is_one_failure_naming_it(self):
        result, out = self.run_probe(run_tests._Result, _set_up_fails_suite())
        self.assertEqual(len(result.failed_ids), 1)
        self.assertIn("setUpClass", next(iter(result.failed_ids)))
        self.assertIn("\nset-up: wine reg add HKCU\\X timed out after 120 s\n", out)
        self.assertNotIn("Traceback", out)

    def test_a_class_that_hides_id_is_counted_and_reported(self):
        result, out = self.run_probe(run_tests._Result)
        self.assertEqual(result.testsRun, 3)
        self.assertEqual(sorted(i.rsplit(".", 1)[-1] for i in result.failed_ids),
                         ["test_fails", "test_fails_in_a_subtest"])
        self.assertIn("AssertionError: 1 != 2", out)

    def test_a_stop_while_the_environment_is_taken_down_waits_until_it_is_down(self):
        for closing, at_once in ((False, True), (True, False)):
            with self.subTest(closing=closing), mock.patch.object(kvharness, "_closing", closing), \
                    mock.patch.object(run_tests, "_deferred_stops", []):
                try:
                    run_tests._on_term(None, None)
                    stopped = False
                except KeyboardInterrupt:
                    stopped = True
                self.assertEqual(stopped, at_once)
                self.assertEqual(len(run_tests._deferred_stops), 0 if at_once else 1)

    def test_the_environment_counts_as_closing_while_it_is_taken_down(self):
        env = kvharness.Environment("/nonexistent", "/nonexistent")
        seen = []
        with mock.patch.object(env, "_take_down", lambda: seen.append(kvharness.closing())):
            env.close()
        self.assertEqual((seen, kvharness.closing()), ([True], False))
        self.assertIsNotNone(kvharness._current, "closing another environment ended the run's")

    def test_a_fault_of_the_printer_is_a_failure_of_that_test(self):
        class Broken(run_tests._Result):
            def getDescription(self, test):
                raise TypeError("broken printer")

        result, out = self.run_probe(Broken)
        self.assertEqual(result.testsRun, 3)
        self.assertGreaterEqual(len(result.failed_ids), 2)
        self.assertIn("broken printer", out)


if __name__ == "__main__":
    unittest.main()
