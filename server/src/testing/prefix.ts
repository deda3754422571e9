/** Where every test-only control lives; registered only when the server starts with test controls on. */
export const TEST_PREFIX = "/__test__";
