import type { Browser, BrowserContext, Page } from "playwright-core";
import type { ApiServerProcess } from "./serverProcess.ts";

export interface Suite {
  browser: Browser;
  api: ApiServerProcess;
  uiBase: string;
}

export interface TestContext extends Suite {
  page: Page;
  context: BrowserContext;
}

export interface BrowserTest {
  name: string;
  run(t: TestContext): Promise<void>;
}
