import type { Dictionary } from "../../i18n/translate";

/** English texts of the client core (configuration, session, sign-in, request layer). */
export default {
  "Carregando…": "Loading…",
  "Talvora": "Talvora",
  // Request layer
  "Sem conexão com a API ({base}). Verifique a internet e tente de novo.":
    "No connection to the API ({base}). Check your internet connection and try again.",
  "O servidor está reiniciando (plano grátis). Aguarde alguns segundos e tente de novo.":
    "The server is restarting (free plan). Wait a few seconds and try again.",
  "Resposta inesperada do servidor. Recarregue a página (Ctrl+Shift+R) e tente novamente.":
    "Unexpected answer from the server. Reload the page (Ctrl+Shift+R) and try again.",
  "Sua sessão expirou. Faça login novamente.": "Your session has expired. Please sign in again.",
  "erro interno do servidor": "internal server error",
  "Erro {status}": "Error {status}",
  // Login page
  "Bem-vindo de volta": "Welcome back",
  "Entre na sua conta Talvora": "Sign in to your Talvora account",
  "Google": "Google",
  "ou": "or",
  "Email": "Email",
  "Senha": "Password",
  "Mostrar": "Show",
  "Ocultar": "Hide",
  "Entrar": "Sign in",
  "Entrando…": "Signing in…",
  "Entrar e participar": "Sign in and join",
  "Esqueci a senha": "I forgot my password",
  "Quer usar a Talvora?": "Want to use Talvora?",
  "Solicitar acesso": "Request access",
  "Não tem conta?": "Don't have an account?",
  "Criar conta": "Create account",
  "Enviamos um código para": "We sent a code to",
  "Digite-o abaixo para entrar.": "Enter it below to sign in.",
  "Código de verificação": "Verification code",
  "Lembrar este dispositivo por 30 dias": "Remember this device for 30 days",
  "Verificando…": "Verifying…",
  "Voltar": "Back",
  "Reenviar código": "Resend code",
  "Código reenviado.": "Code resent.",
  "Entre com sua conta para participar de": "Sign in with your account to join",
  "como": "as",
  "Este convite é inválido ou expirou — você ainda pode entrar normalmente.":
    "This invite is invalid or has expired — you can still sign in as usual.",
  "Não foi possível concluir o login social. Tente novamente.": "Could not complete the social sign-in. Please try again.",
  "Falha ao entrar com o provedor. Tente novamente.": "Signing in with the provider failed. Please try again.",
  "Preencha e-mail e senha.": "Enter your e-mail and password.",
  "Falha ao entrar.": "Sign-in failed.",
  "Digite o código que enviamos.": "Enter the code we sent you.",
  "Código inválido.": "Invalid code.",
  "Não consegui reenviar agora. Tente em instantes.": "Couldn't resend right now. Try again in a moment.",
  "Sair de TODOS os dispositivos? Você (e qualquer outra sessão sua) precisará entrar de novo.":
    "Sign out of ALL devices? You (and any other session of yours) will need to sign in again.",
  // Member roles
  "Dono": "Owner",
  "Administrador": "Administrator",
  "Designer": "Designer",
  "Publicitário": "Advertiser",
  "Membro": "Member",
  // Signed-in stand-in and unavailable pages
  "Você entrou como {name}.": "You are signed in as {name}.",
  "As páginas do workspace ainda não estão disponíveis nesta versão.": "The workspace pages are not available in this version yet.",
  "Sair": "Sign out",
  "Página ainda não disponível": "Page not available yet",
  "A página {path} ainda não está disponível nesta versão do Talvora.": "The page {path} is not available in this version of Talvora yet.",
  "Ir para o início": "Go to the start page",
} satisfies Dictionary;
